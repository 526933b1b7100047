echo a | more
echo >
copy a+b c
   
D:
cd\
