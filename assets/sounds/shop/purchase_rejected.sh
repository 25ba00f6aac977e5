# Not enough money: a dull, low double buzz.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.12 sawtooth 196 fade q 0.004 0.12 0.03 : \
    synth 0.2 sawtooth 165 fade q 0.004 0.2 0.08 \
    lowpass 1200 gain -10 gain -n -9
