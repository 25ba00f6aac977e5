# Afton offers job 5: a developer's hidden code repository behind a pizzeria's site.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en+f4 145 60 \
"Hello, this is Afton. A certain piece of software is not what it claims to be. \
Its code lives in a repository, behind some developer's page. Find that page, and bring me what is in it." "$1"
