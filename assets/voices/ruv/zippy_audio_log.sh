# File Zippy's audio log: the site's owner, recorded on a cheap microphone, about what was uploaded.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$ESPEAK" -v en-us+m4 -s 160 -p 35 -w "$t/raw.wav" \
"If you are hearing this, the site is still up. Someone uploaded something we cannot delete. \
It copies itself back every time we remove it. Do not open the files without a name. Do not download them."
"$SOX" "$t/raw.wav" -r 44100 -c 1 -b 16 "$t/voice.wav" gain -6 highpass 300 lowpass 3600 overdrive 6 gain -n -3 pad 0.4 0.6
len=$("$SOX" --i -D "$t/voice.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$t/hum.wav" synth "$len" sine 60 synth "$len" pinknoise mix gain -n -36
"$SOX" -m "$t/voice.wav" "$t/hum.wav" -r 44100 -c 1 -b 16 "$1" gain -n -2
