# Afton's call for his job: a developer's page holds the code.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-us+f2 -s 160 -p 55 -w "$t/v.wav" "Hi, it's Afton. A company is sitting on some code that isn't theirs. A page somewhere holds the repository. Look for the developer's page, it should lead you there. Call me when you have the package."
# Phone line: narrow band, a little grit and hiss.
"$SOX" -n -r 22050 -c 1 "$t/hiss.wav" synth $("$SOX" --i -D "$t/v.wav") whitenoise gain -42
"$SOX" -m "$t/v.wav" "$t/hiss.wav" -r 44100 -c 1 -b 16 "$1" highpass 320 lowpass 3200 overdrive 6 gain -n -4
