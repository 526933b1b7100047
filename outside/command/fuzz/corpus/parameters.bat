eins zwei,drei;vier=fuenf
@echo off
echo %1 %9 %% %PATH% %offen
type <in.txt >>out.txt
dir *.txt/w/p
:ende
goto ENDE
