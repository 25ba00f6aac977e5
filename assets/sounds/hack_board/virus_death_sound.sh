# A helper virus gone: a short pop and crackle, 0.3 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.3 whitenoise fade 0 0.3 0.28 lowpass 2500 overdrive 8 gain -n -8
