# The yellow virus chattering: stuttered high blips, 0.4 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.4 square 1700 tremolo 22 100 fade 0.01 0.4 0.15 gain -n -14
