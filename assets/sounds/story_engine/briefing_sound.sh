# Briefing arrives: a muffled three-note cue that lingers.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.16 sine 523 fade q 0.005 0.16 0.05
"$SOX" -n -r 44100 -c 1 -b 16 "$t/b.wav" synth 0.16 sine 659 fade q 0.005 0.16 0.05
"$SOX" -n -r 44100 -c 1 -b 16 "$t/c.wav" synth 0.5 sine 784 fade q 0.005 0.5 0.35
"$SOX" "$t/a.wav" "$t/b.wav" "$t/c.wav" "$1" gain -6 lowpass 2500 reverb 40 50 60 gain -n -8
