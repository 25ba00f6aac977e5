# A short tone used by the runtime's own tests.
"$SOX" -n -r 22050 -c 1 -b 16 "$1" synth 0.25 sine 660 fade 0 0.25 0.05 gain -8
