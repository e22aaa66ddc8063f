#!/usr/bin/env bash
# The accessibility registry (at-spi2-registryd) hangs alive around a capture into mousepad: the app
# does not wait for it, and the capture arrives once (lib/stopped_accessibility.sh).
source "$(dirname "$0")/lib/stopped_accessibility.sh"
stopped_accessibility registry
