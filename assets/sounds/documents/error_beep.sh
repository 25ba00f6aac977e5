# The system refusing: two short square tones, the second lower.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.11 square 880 fade q 0.004 0.11 0.03 : \
    synth 0.16 square 660 fade q 0.004 0.16 0.06 \
    gain -12 lowpass 4000 gain -n -10
