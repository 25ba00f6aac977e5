# A note pad opening or folding away: a short paper swish.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.16 pinknoise bandpass 2400 1.1q fade q 0.03 0.16 0.1 gain -n -12
