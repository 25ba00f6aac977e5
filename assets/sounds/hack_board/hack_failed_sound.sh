# The hack lost: two falling buzzes, 1 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.4 sawtooth 220 overdrive 10 gain -10 : synth 0.6 sawtooth 150-70 overdrive 12 gain -10 fade 0 0.6 0.4 gain -n -8
