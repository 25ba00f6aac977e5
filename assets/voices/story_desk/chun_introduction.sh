# Chun's first call: who she is, what the work is and how it starts. The tutorial begins when
# the line ends, so the result is tightened or padded to exactly 28.74 s (1267434 samples).
set -e
source "$(dirname "$0")/phone_call.bash"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
phone_call en-us+f3 174 55 \
"Hey. You picked up, good. My name is Chun. I find work for people with your kind of skills, \
and I pay in Dizozevu, no questions asked. Everything you need is on that computer in front of you: \
the browser, the hacking tool, the VPN. Keep the VPN on. The agency watches anyone who forgets. \
Your first job is an easy one. A streaming site called Razudide. Get me a free account from their plan page. \
Open your phone, find my offer, and accept it. I will walk you through the rest." "$tmp/line.wav"
len=$("$SOX" --i -D "$tmp/line.wav")
# Longer than the slot: speed it up, keeping the pitch, and leave a short breath at the end.
if awk "BEGIN{exit !($len > 28.5)}"; then
    "$SOX" "$tmp/line.wav" "$tmp/fit.wav" tempo -s "$(awk "BEGIN{print $len / 28.5}")"
else
    cp "$tmp/line.wav" "$tmp/fit.wav"
fi
"$SOX" -n -r 44100 -c 1 -b 16 "$tmp/hiss.wav" synth 30 pinknoise gain -n -42
"$SOX" "$tmp/fit.wav" "$tmp/padded.wav" pad 0 30
"$SOX" -m -v 1 "$tmp/padded.wav" -v 1 "$tmp/hiss.wav" -r 44100 -c 1 -b 16 "$1" trim 0 1267434s
