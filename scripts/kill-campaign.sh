#!/usr/bin/env bash
# The long form of the settings kill test: KILLS (default 1000) SIGKILLs at random moments of a
# game's start and its writes, all on one settings file, every acknowledged write checked.
# Runs on the test build (`make test` first); BUILD names another build folder.
set -euo pipefail
build="${BUILD:-build/test}"
TARNWICK_KILLS="${KILLS:-1000}" "$build/tests/platform_tests" \
    --gtest_filter='SettingsKillCampaign.*'
