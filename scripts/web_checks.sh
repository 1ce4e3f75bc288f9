# shellcheck shell=bash
checks_in_browser() { :; }
