# Menu confirm: a short soft blip, a fifth above ringing over the base tone, with a little room.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.16 sine 880 synth 0.16 sine mix 1320 \
    fade q 0.004 0.16 0.12 reverb 20 50 30 gain -n -8
