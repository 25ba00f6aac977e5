# Boot text chatter: a run of short, high data blips at shifting pitches over faint line hiss.
# Loops while the boot text types, so it starts and ends on silence.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
parts=()
i=0
for f in 1760 2349 1975 2637 1568 2093 2960 1864 2489 1661 2217 3136 1760 2794 2093 1975; do
  "$SOX" -n -r 44100 -c 1 -b 16 "$T/p$i.wav" synth 0.035 square $f fade q 0.002 0.035 0.015 pad 0 0.03
  parts+=("$T/p$i.wav")
  i=$((i+1))
done
"$SOX" "${parts[@]}" "$T/blips.wav"
len=$("$SOX" --i -D "$T/blips.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$T/hiss.wav" synth "$len" pinknoise highpass 4000 gain -38
"$SOX" -m "$T/blips.wav" "$T/hiss.wav" -r 44100 -c 1 -b 16 "$1" lowpass 6000 gain -n -14
