# A shot hitting a virus: a crushed click, 0.08 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.08 whitenoise fade 0 0.08 0.07 bandpass 1800 1q overdrive 15 gain -n -6
