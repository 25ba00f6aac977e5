# Nick's call for his job: the console and its special commands.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-gb+m1 -s 150 -p 35 -w "$t/v.wav" "This is Nick. I need a user name off a router, and I hear you can get it. Buy the console, it will help. It has some special commands that pull the user name of certain addresses. Type slash help to list them. Do not take long."
# Phone line: narrow band, a little grit and hiss.
"$SOX" -n -r 22050 -c 1 "$t/hiss.wav" synth $("$SOX" --i -D "$t/v.wav") whitenoise gain -42
"$SOX" -m "$t/v.wav" "$t/hiss.wav" -r 44100 -c 1 -b 16 "$1" highpass 320 lowpass 3200 overdrive 6 gain -n -4
