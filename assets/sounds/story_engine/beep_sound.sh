# Phone confirm: one clean square beep, softened.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.12 square 1046 gain -6 lowpass 3000 fade q 0.004 0.12 0.03 gain -n -10
