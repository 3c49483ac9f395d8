! The demo part's rework check: two dimensions, reported with their deviation bars by Devtab
! into the host's text report.
PARTNAME Demo
LOADPROBE DEMO
DIM ROOT_WIDTH 1100 42.0180 42.0000 0.0500 0.0500
DIM ROOT_HEIGHT 1101 12.9930 13.0000 0.0300 0.0300
REPORT "${APP}/KORMET.TXT"
RUNWAIT "${APP}/devtab" "${APP}/KORMET.TXT" ROOT_WIDTH ROOT_HEIGHT
