# The AI types: a hard, dirty double blip in red-alert square waves.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.07 square 1480 : synth 0.03 square 40 : synth 0.09 square 740 overdrive 10 \
    fade q 0.001 0.19 0.01 gain -n -4
