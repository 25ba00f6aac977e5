# Donny's call for his job: a bank account's transactions.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-us+m7 -s 140 -p 30 -w "$t/v.wav" "Donny. Listen. I need the transactions of a bank account, all of them. The bank's website should have a download button once you are in. Get the file, send it to me. Nobody finds out."
# Phone line: narrow band, a little grit and hiss.
"$SOX" -n -r 22050 -c 1 "$t/hiss.wav" synth $("$SOX" --i -D "$t/v.wav") whitenoise gain -42
"$SOX" -m "$t/v.wav" "$t/hiss.wav" -r 44100 -c 1 -b 16 "$1" highpass 320 lowpass 3200 overdrive 6 gain -n -4
