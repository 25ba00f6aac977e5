# A mouse button's click: a very short noise tick through a band-pass, then a faint lower tick.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.012 whitenoise fade 0 0.012 0.008 bandpass 3200 1.2q : \
    synth 0.03 whitenoise fade 0 0.03 0.025 bandpass 1400 1.5q gain -6 gain -n -6
