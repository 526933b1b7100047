if exist a.txt echo ja >nul
if not "%1"=="" goto weiter
:weiter
C:\TEMP\UNZIP.EXE -e -o X
