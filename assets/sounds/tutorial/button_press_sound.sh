# A note put away: a short soft click with a low thump under it.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.05 square 1568 fade q 0.002 0.05 0.035 : \
    synth 0.07 sine 392 fade q 0.002 0.07 0.05 \
    lowpass 2500 gain -8 gain -n -10
