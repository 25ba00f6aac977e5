# A touch on the phone's screen: a short, soft, high tick.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.03 sine 1800 synth 0.03 whitenoise mix \
    fade q 0.001 0.03 0.025 gain -6 highpass 900 gain -n -9
