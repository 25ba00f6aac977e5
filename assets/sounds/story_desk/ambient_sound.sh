# Lamp-lit room at night: a low brown-noise room tone with the lamp's faint mains hum, looped.
# The ends fade into each other's level so the loop does not click.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" \
    synth 12 brownnoise synth 12 sine mix 100 synth 12 sine mix 50 \
    lowpass 600 tremolo 0.15 25 fade q 0.3 12 0.3 gain -n -18
