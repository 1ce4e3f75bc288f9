# ICU's code linked into the programs, its data left to ICU's data DLL: the
# Windows build (scripts/windows.sh) names ICU's static libraries
# (ICU_UC_LIBRARY_RELEASE, ICU_I18N_LIBRARY_RELEASE) and the import library
# of the data DLL (ENERGY_ICU_DATA_LIBRARY). The programs then carry only the
# part of ICU's code they use, and find its data in icudtNN.dll beside them,
# the data DLL the package cuts to what the program reads, and which the
# locale sweep swaps for the full data. Without ENERGY_ICU_DATA_LIBRARY, ICU
# is what find_package finds (the system's, or the browser build's static
# one).
set(ENERGY_ICU_DATA_LIBRARY "" CACHE FILEPATH
  "Import library of ICU's data DLL, linked with ICU's static libraries (Windows)")

if(ENERGY_ICU_DATA_LIBRARY)
  # Found here, at the top, so that every folder's find_package(ICU) takes
  # these targets.
  find_package(ICU 70 REQUIRED COMPONENTS uc i18n)
  # ICU's headers declare its functions as a DLL's unless told otherwise.
  set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS U_STATIC_IMPLEMENTATION)
  # The static libraries in the order they call each other: i18n uses the
  # common library, which reads the data (icudtNN_dat, the data DLL's one
  # export).
  set_property(TARGET ICU::i18n APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::uc)
  set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${ENERGY_ICU_DATA_LIBRARY}")
endif()
