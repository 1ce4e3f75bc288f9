# A private CUPS scheduler for a test, sourced by the test's script: its own
# configuration, spool, state and log folders under a folder of the test's,
# listening only on a Unix socket, so that no system printer service is used
# or changed. Its one queue, the default, keeps each new job until the test
# lets it print, and then writes it as PDF to one file (a file: device behind
# the generic PDF driver of cups-filters).
#
#   cups_start FOLDER SOCKET QUEUE  starts the scheduler on SOCKET, which
#                                CUPS_SERVER then names
#   cups_jobs                    the ids of the queue's held jobs, oldest first
#   cups_print_job ID OUT.pdf    prints job ID and copies what came out to OUT.pdf
#   cups_stop                    ends the scheduler (the test calls it as it ends)
# fail MESSAGE is the test's own; the test sources tests/support/wait_until.sh.

cups_pdf_model=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

cups_start() {
  cups_root=$1 cups_queue=$3
  rm -rf "$cups_root"
  mkdir -p "$cups_root/etc" "$cups_root/spool/temp" "$cups_root/cache" "$cups_root/state" \
    "$cups_root/log" "$cups_root/output"
  # Filters run as the unprivileged user lp: they enter every folder.
  chmod 755 "$cups_root" "$cups_root/output"
  CUPS_SERVER=$2
  export CUPS_SERVER
  cat >"$cups_root/etc/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel debug
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$cups_root/etc/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $cups_root/etc
RequestRoot $cups_root/spool
TempDir $cups_root/spool/temp
CacheDir $cups_root/cache
StateDir $cups_root/state
AccessLog $cups_root/log/access_log
ErrorLog $cups_root/log/error_log
PageLog $cups_root/log/page_log
CONF
  /usr/sbin/cupsd -f -c "$cups_root/etc/cupsd.conf" -s "$cups_root/etc/cups-files.conf" \
    >"$cups_root/log/cupsd-output" 2>&1 &
  cups_pid=$!
  wait_until --while-alive "$cups_pid" cupsd --detail cups_output 30 "cupsd to listen on $CUPS_SERVER" \
    cups_running
  lpadmin -p "$cups_queue" -v "file://$cups_root/output/job.pdf" -P "$cups_pdf_model" -E \
    -o job-hold-until-default=indefinite 2>"$cups_root/log/lpadmin" ||
    fail "lpadmin could not add the queue $cups_queue: $(cat "$cups_root/log/lpadmin")"
  lpadmin -d "$cups_queue" || fail "lpadmin could not make $cups_queue the default"
}

# lpstat -r succeeds whether or not the scheduler runs: its words tell.
cups_running() {
  LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

cups_output() { cat "$cups_root/log/cupsd-output"; }

cups_jobs() {
  lpstat -o "$cups_queue" 2>/dev/null | sed -n "s/^$cups_queue-\([0-9]*\) .*/\1/p" | sort -n
}

cups_print_job() {
  rm -f "$cups_root/output/job.pdf"
  lp -i "$1" -H resume >/dev/null || fail "could not let job $1 print"
  wait_until --detail cups_error_log 60 "job $1 to print" cups_job_completed "$1"
  cp "$cups_root/output/job.pdf" "$2" || fail "job $1 printed nothing"
}

cups_job_completed() {
  lpstat -W completed -o "$cups_queue" 2>/dev/null | grep -q "^$cups_queue-$1 "
}

cups_error_log() {
  echo "$cups_root/log/error_log:"
  tail -n 20 "$cups_root/log/error_log"
}

cups_stop() {
  if [ -n "${cups_pid:-}" ]; then
    kill "$cups_pid" 2>/dev/null || true
    wait "$cups_pid" 2>/dev/null || true
  fi
  cups_pid=''
}
