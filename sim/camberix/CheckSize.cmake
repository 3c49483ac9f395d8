# cmake -DFILE=<executable> -DMINIMUM=<bytes> -P CheckSize.cmake: fails when the file is smaller.
file(SIZE ${FILE} size)
if(size LESS MINIMUM)
  message(FATAL_ERROR "${FILE} is ${size} bytes, below ${MINIMUM}: the console would take it "
                      "for the old generation. Give the sample part more sections.")
endif()
