# The other deploy chirp: a warbling sweep down and back up, 0.3 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.3 sawtooth 1200-500 tremolo 30 60 fade 0 0.3 0.1 lowpass 4000 gain -n -6
