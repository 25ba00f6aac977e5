# The notes keyboard switched on or off: two quick soft tones, the second lower.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.07 sine 880 fade q 0.004 0.07 0.05 : \
    synth 0.09 sine 660 fade q 0.004 0.09 0.07 gain -n -10
