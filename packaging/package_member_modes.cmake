# Run by CPack after it has made the package, before it copies it out: the
# .deb is an ar archive of debian-binary, control.tar.gz and data.tar.gz, and
# CPack writes each member's mode as the member's file had it on disk, that is
# after the umask of whoever runs cpack. Every member gets mode 644 here, as
# dpkg-deb writes them, so that the package's bytes do not depend on the umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${package}" total)
  # An ar archive: the 8-byte magic, then per member a 60-byte header (name
  # 16, time 12, owner 6, group 6, mode 8, size 10, end 2) and its data,
  # padded to an even length.
  set(header_at 8)
  while(header_at LESS total)
    file(READ "${package}" header OFFSET ${header_at} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 end)
    if(NOT end STREQUAL "`\n")
      message(FATAL_ERROR "${package} is no ar archive: no member header at byte ${header_at}")
    endif()
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${header_at} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
              sh "${package}" ${mode_at}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not set the mode of a member of ${package}")
    endif()
    math(EXPR header_at "${header_at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
