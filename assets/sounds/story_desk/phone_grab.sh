# Picking the phone up or putting it down: a rustle of noise and a dull knock on the desk.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.18 pinknoise bandpass 1500 0.8q fade q 0.02 0.18 0.12 : \
    synth 0.08 sine 140 fade q 0.002 0.08 0.07 gain -3 \
    gain -n -8
