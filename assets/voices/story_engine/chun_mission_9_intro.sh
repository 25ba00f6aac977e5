# The job-9 call: the agency's server, the last push.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-us+m2 -s 140 -p 45 -w "$t/v.wav" "Chun again. This is it. The R U V server is open to us now. Edit the document like before, change the website line to the server address, and that is all. Then get the archive out before they notice. You will not have long."
# Phone line: narrow band, a little grit and hiss.
"$SOX" -n -r 22050 -c 1 "$t/hiss.wav" synth $("$SOX" --i -D "$t/v.wav") whitenoise gain -42
"$SOX" -m "$t/v.wav" "$t/hiss.wav" -r 44100 -c 1 -b 16 "$1" highpass 320 lowpass 3200 overdrive 6 gain -n -4
