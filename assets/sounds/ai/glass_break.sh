# The monitor's glass shatters: an impact, a burst of bright crackle and falling shards, 1.5 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/hit.wav" synth 0.25 brownnoise sine 55-30 fade q 0 0.25 0.24 overdrive 20 gain -n -2
"$SOX" "$T/hit.wav" "$T/hit2.wav" pad 0 1.25
"$SOX" -n $R "$T/crack.wav" synth 1.5 whitenoise highpass 3500 tremolo 53 100 fade q 0 1.5 1.45 gain -n -4
"$SOX" -n $R "$T/shards.wav" synth 0.06 pluck 2093 : synth 0.1 pluck 2637 : synth 0.08 pluck 3520 : \
    synth 0.12 pluck 3951 : synth 0.2 pluck 2349 : synth 0.3 pluck 3136 pad 0.2 0.44 gain -n -10
"$SOX" -m "$T/hit2.wav" "$T/crack.wav" "$T/shards.wav" $R "$1" reverb 30 50 60 trim 0 1.5 gain -n -0.5
