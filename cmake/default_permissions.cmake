if(NOT EXISTS "${DEST}")
  file(WRITE "${DEST}" "ALL")
endif()
