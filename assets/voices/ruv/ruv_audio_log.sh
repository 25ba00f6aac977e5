# The agency's audio log: a project lead's recorded note on the AI, through an office recorder.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-gb+m2 -s 150 -p 40 -w "$t/raw.wav" \
"Log entry forty one. The defence intelligence project passed its third review today. \
It reads every network we point it at, and it learns faster than we can log it. \
Last night it asked a question nobody had typed. We have decided to keep that out of the report."
"$SOX" "$t/raw.wav" -r 44100 -c 1 -b 16 "$t/voice.wav" gain -6 highpass 200 lowpass 4200 overdrive 3 gain -n -3 pad 0.4 0.6
len=$("$SOX" --i -D "$t/voice.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$t/tape.wav" synth "$len" brownnoise tremolo 0.5 20 gain -n -38
"$SOX" -m "$t/voice.wav" "$t/tape.wav" -r 44100 -c 1 -b 16 "$1" gain -n -2
