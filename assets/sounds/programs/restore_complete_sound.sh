# The restore is done: a bright rising three-note chime with a soft tail.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.16 sine 660 fade 0 0.16 0.1 : synth 0.16 sine 880 fade 0 0.16 0.1 : \
    synth 0.5 sine 1320 sine 1980 fade 0 0.5 0.4 gain -n -5
