# The agency's alarm, one loop: a two-tone siren sweeping up and down over a low pulse, 2 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/up.wav" synth 0.5 square 620-980 synth 0.5 sine mix 310-490 lowpass 4000
"$SOX" -n $R "$T/down.wav" synth 0.5 square 980-620 synth 0.5 sine mix 490-310 lowpass 4000
"$SOX" -n $R "$T/pulse.wav" synth 2 sine 70 tremolo 4 90
"$SOX" "$T/up.wav" "$T/down.wav" "$T/up.wav" "$T/down.wav" "$T/siren.wav"
"$SOX" -m "$T/siren.wav" "$T/pulse.wav" $R "$1" gain -n -5
