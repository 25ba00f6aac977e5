# A plastic key going down: a bright, very short tick over a soft low thud.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.01 whitenoise fade 0 0.01 0.007 highpass 2500 : \
    synth 0.025 sine 420 fade q 0.001 0.025 0.02 gain -8 gain -n -9
