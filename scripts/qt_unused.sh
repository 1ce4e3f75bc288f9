# shellcheck shell=bash
# The parts of Qt the program never uses, which the builds of Qt for another
# target leave out (web.sh, windows.sh), and the key of a cache folder built
# with such options. Sourced after cross_qt_icu.sh; never run.

# What Qt would otherwise bring into the page (its static libraries) or
# into the Windows package (its DLLs) although the program never makes it:
# dialogs, item views, the widgets other than the buttons, labels, line and
# text edits, menus, message boxes and scroll areas the windows are made of,
# style sheets, and image formats and text formats the program neither
# reads nor writes. Kept although unused: the slider, which scroll bars (and
# so scroll areas and text edits) are made on, and XPM images, without which
# Qt's configure drops drag and drop, which the browser's platform plugin
# needs. A target whose own parts of Qt need some of these takes those back
# (windows.sh: QT_WIDGETS_OF_WINDOWS).
# shellcheck disable=SC2034 # read by the scripts that source this one
UNUSED_QT_WIDGETS=(filedialog colordialog fontdialog errormessage inputdialog
    wizard progressdialog fscompleter completer
    listview treeview tableview columnview listwidget treewidget tablewidget
    combobox fontcombobox datawidgetmapper
    mdiarea dockwidget graphicsview calendarwidget datetimeedit spinbox
    splitter toolbar toolbox tabwidget tabbar lcdnumber dial
    splashscreen sizegrip rubberband syntaxhighlighter undoview undocommand
    keysequenceedit commandlinkbutton style_stylesheet
    textodfwriter textmarkdownreader textmarkdownwriter
    imageformat_bmp imageformat_ppm imageformat_xbm)

# Each of UNUSED_QT_WIDGETS turned off in CROSS_QT_OPTIONS, but those
# named: the parts that the target's own code of Qt needs.
# Usage: leave_out_unused_qt [NEEDED...]
leave_out_unused_qt() {
    local feature needed=" $* "
    for feature in "${UNUSED_QT_WIDGETS[@]}"; do
        [[ "$needed" == *" $feature "* ]] || CROSS_QT_OPTIONS+=("-DFEATURE_$feature=OFF")
    done
}

# A short hash of the target's options (CROSS_ICU_OPTIONS and
# CROSS_QT_OPTIONS), which ends the name of the cache folder
# (CROSS_CACHE_KEY), so that a cache built with other options (an earlier
# list) is never taken.
cross_options_key() {
    printf '%s\n' "${CROSS_ICU_OPTIONS[@]}" "${CROSS_QT_OPTIONS[@]}" | sha256sum | cut -c1-8
}
