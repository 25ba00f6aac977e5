# Payment landed: a short coin shimmer falling into a register chime.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.3 pluck 2093 pluck 2637 remix - fade q 0.002 0.3 0.2
"$SOX" -n -r 44100 -c 1 -b 16 "$t/b.wav" synth 0.45 sine 1568 sine 2093 remix - fade q 0.005 0.45 0.3
"$SOX" "$t/a.wav" "$t/b.wav" "$1" gain -6 reverb 30 50 40 gain -n -7
