# The screen reader in an accessibility test's session; sourced by
# session.sh after the display and the accessibility bus are up.
# speech-dispatcher runs with one output module that appends each text it is
# given to $A11Y_SPOKEN, one line per text, instead of speaking it; Orca runs
# with a settings folder of its own. Both stop with the session.

# orca_speech_config DIR: speech-dispatcher's settings that write to the file.
orca_speech_config() {
  mkdir -p "$1/modules"
  cat >"$1/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
# The module writes rather than plays, but the server opens a sound device
# all the same: the null one.
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
CONF
  # The text is given to the command in single quotes (the module escapes
  # them); one chunk per text, whatever its punctuation.
  cat >"$1/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$A11Y_SPOKEN'"
GenericMaxChunkLength 100000
GenericDelimiters ""
AddVoice "en" "male1" "file"
GenericLanguage "en" "english" "utf-8"
CONF
}

orca_start() {
  export A11Y_SPOKEN="$E2E_DIR/spoken.txt"
  : >"$A11Y_SPOKEN"
  local speech="$E2E_DIR/speech"
  orca_speech_config "$speech"
  speech-dispatcher --run-single --timeout 0 --config-dir "$speech" --socket-path "$speech/socket" \
    --log-dir "$speech" --module-dir /usr/lib/speech-dispatcher-modules >"$speech/server.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_until 20 test -S "$speech/socket" || fail "speech-dispatcher did not start"
  export SPEECHD_ADDRESS="unix_socket:$speech/socket"
  # Settings kept in memory, not in a dconf database of the user.
  export GSETTINGS_BACKEND=memory
  mkdir -p "$E2E_DIR/orca"
  local debug=()
  [ -n "${A11Y_ORCA_DEBUG:-}" ] && debug=(--debug-file "$E2E_DIR/orca/debug.log")
  orca --user-prefs "$E2E_DIR/orca" "${debug[@]}" >"$E2E_DIR/orca/orca.log" 2>&1 &
  A11Y_ORCA_PID=$!
  E2E_PIDS+=($A11Y_ORCA_PID)
  e2e_until 60 grep -q "Screen reader on" "$A11Y_SPOKEN" || { orca_report; fail "Orca did not start"; }
}

# orca_report: what a failed test needs to see: the speech and Orca's output.
orca_report() {
  echo "--- spoken:"
  cat "$A11Y_SPOKEN" 2>/dev/null || true
  echo "--- orca:"
  tail -n 40 "$E2E_DIR/orca/orca.log" 2>/dev/null || true
  # Orca's own log (A11Y_ORCA_DEBUG=1) outlives the session's folder.
  if [ -f "$E2E_DIR/orca/debug.log" ]; then
    local kept="${TMPDIR:-/tmp}/scriblet-orca-debug-${A11Y_OWN_UID:-$(id -u)}.log"
    cp "$E2E_DIR/orca/debug.log" "$kept" && echo "--- Orca's debug log: $kept"
  fi
  return 0
}
