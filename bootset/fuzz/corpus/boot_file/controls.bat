a
b

endhidden
