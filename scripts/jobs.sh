# Sourced by the build and test scripts: how many jobs to run at once, from
# TALLOWEN_JOBS (a whole number above 0), every core by default.
jobs=${TALLOWEN_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "TALLOWEN_JOBS must be a whole number above 0 (it is '$jobs')" >&2
  exit 2
fi
