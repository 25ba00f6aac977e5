# Garret's call for his job: the target's mail account, find the password.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-us+m3 -s 155 -p 40 -w "$t/v.wav" "Hey. Garret here. Chun said you were good. There is a mail account I need opened. The address is in the message I sent you. Find the password, get me what is inside, and you will be paid."
# Phone line: narrow band, a little grit and hiss.
"$SOX" -n -r 22050 -c 1 "$t/hiss.wav" synth $("$SOX" --i -D "$t/v.wav") whitenoise gain -42
"$SOX" -m "$t/v.wav" "$t/hiss.wav" -r 44100 -c 1 -b 16 "$1" highpass 320 lowpass 3200 overdrive 6 gain -n -4
