# Through a portal: a phasing sweep up, 0.45 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.45 sine 200-2400 phaser 0.8 0.74 3 0.4 0.5 -t fade 0.02 0.45 0.2 gain -n -6
