# Coins into the balance: a handful of short metallic pings, falling and rising.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.07 square 2400 fade 0 0.07 0.06 : synth 0.07 square 3000 fade 0 0.07 0.06 : \
    synth 0.07 square 2700 fade 0 0.07 0.06 : synth 0.25 sine 3600 sine 4800 fade 0 0.25 0.22 gain -n -8
