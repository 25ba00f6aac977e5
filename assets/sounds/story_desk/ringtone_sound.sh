# The desk phone's ring, one loop: two short warbling bursts of a dual tone, then a pause.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 0.4 sine 440 synth 0.4 sine mix 480 tremolo 20 60 fade q 0.01 0.4 0.02 pad 0 0.2 : \
    synth 0.4 sine 440 synth 0.4 sine mix 480 tremolo 20 60 fade q 0.01 0.4 0.02 pad 0 2.0 \
    lowpass 3000 gain -n -6
