# A tower firing: a quick falling zap, 0.15 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.15 square 2200-400 fade 0 0.15 0.1 gain -10 lowpass 5000 gain -n -10
