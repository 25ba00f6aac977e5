# Chun, out of breath: the bank job went wrong and the police are on their way.
set -e
source "$(dirname "$0")/../../voices/story_desk/phone_call.bash"
phone_call en-us+f3 175 60 \
"What did you do? Your VPN is off, the police are coming. Get out of there. \
Save everything on that computer to the internet, now. There is no time to explain how." "$1"
