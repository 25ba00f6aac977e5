# The red virus on the move: a low digital growl, 0.5 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.5 sawtooth 90 tremolo 14 80 overdrive 12 gain -10 lowpass 1200 fade 0.05 0.5 0.2 gain -n -10
