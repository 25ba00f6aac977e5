# The bank's takeover: a heartbeat pulse under a slowly rising dissonant cluster and far-off
# metallic scrapes, tightening for 40 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/lub.wav" synth 0.18 sine 52 fade q 0.005 0.18 0.15 pad 0 0.1
"$SOX" -n $R "$T/dub.wav" synth 0.14 sine 48 fade q 0.005 0.14 0.12 pad 0 0.58
"$SOX" "$T/lub.wav" "$T/dub.wav" $R "$T/beat.wav"
"$SOX" "$T/beat.wav" $R "$T/pulse.wav" repeat 40 trim 0 40 gain -3
"$SOX" -n $R "$T/cluster.wav" synth 40 sawtooth 110-165 synth 40 sawtooth mix 116-175 synth 40 sine mix 233-349 lowpass 900 tremolo 0.3 40 gain -16
"$SOX" -n $R "$T/scrape.wav" synth 40 pinknoise bandpass 2600 6 tremolo 0.11 90 gain -22
"$SOX" -m "$T/pulse.wav" "$T/cluster.wav" "$T/scrape.wav" $R "$1" reverb 60 fade q 3 40 4 gain -n -5
