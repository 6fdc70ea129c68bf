# Identifiers of the services, links and the hidden erase's tap count. Neutral
# defaults; a release build sets the real ones on the command line.
set(VB_LEADERBOARD_ID "leaderboard_best_score" CACHE STRING "Leaderboard identifier")
set(VB_ACHIEVEMENT_PREFIX "achievement_" CACHE STRING "Prefix of the 24 achievement identifiers")
# One identifier per achievement; the defaults are the prefix and the name.
set(vb_achievement_names
  get_1k_score_points get_5k_score_points get_10k_score_points get_20k_score_points get_50k_score_points
  get_100k_score_points
  clear_2_lines_50_times clear_2_lines_100_times clear_2_lines_300_times clear_2_lines_500_times
  clear_2_lines_1000_times clear_2_lines_2000_times
  clear_3_lines_10_times clear_3_lines_50_times clear_3_lines_150_times clear_3_lines_400_times
  clear_3_lines_800_times clear_3_lines_1000_times
  clear_4_lines_10_times clear_4_lines_50_times clear_4_lines_150_times clear_4_lines_400_times
  clear_4_lines_800_times clear_4_lines_1000_times)
set(VB_ACHIEVEMENT_CONSTANTS "")
foreach(name ${vb_achievement_names})
  string(TOUPPER "${name}" upper)
  set(VB_ACHIEVEMENT_${upper} "${VB_ACHIEVEMENT_PREFIX}${name}" CACHE STRING "Achievement identifier: ${name}")
  string(APPEND VB_ACHIEVEMENT_CONSTANTS
    "inline constexpr const char* ACHIEVEMENT_${upper} = \"${VB_ACHIEVEMENT_${upper}}\";\n")
endforeach()
set(VB_AD_UNIT_INTERSTITIAL "interstitial-unit" CACHE STRING "Interstitial advert unit")
set(VB_AD_UNIT_TEST "interstitial-test-unit" CACHE STRING "Test interstitial advert unit")
set(VB_AD_TEST_DEVICE "test-device" CACHE STRING "Test device identifier")
set(VB_SECRET_TAPS "7" CACHE STRING "Taps on the hidden button that erase the progress")
# The store pages are the store host, a fixed path and one of these ids.
set(VB_STORE_HOST "https://store.example.invalid" CACHE STRING "Scheme and host of the store's pages")
set(VB_PACKAGE_ID "org.dunwhistle.VitrellBlocks" CACHE STRING "The app's package id in the store")
set(VB_DEVELOPER_ID "0000000000000000000" CACHE STRING "The developer's 19-digit id in the store")
if(NOT VB_DEVELOPER_ID MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "VB_DEVELOPER_ID must be 19 digits, not '${VB_DEVELOPER_ID}'")
endif()
if(NOT VB_SECRET_TAPS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "VB_SECRET_TAPS must be a positive whole number, not '${VB_SECRET_TAPS}'")
endif()
set(VB_PRIVACY_URL "https://example.invalid/privacy" CACHE STRING "Privacy page")
set(VB_SOCIAL_URL "https://example.invalid/social/dunwhistle" CACHE STRING "Social page")
set(VB_SUPPORT_MAIL "support@example.invalid" CACHE STRING "Support mail address")
set(VB_APP_ID "org.dunwhistle.VitrellBlocks" CACHE STRING "Reverse-DNS application id")
# Who holds the copyright (--version, the package's copyright file) and who
# maintains the package: a name and a mail address.
set(VB_COPYRIGHT "2026 Dunwhistle" CACHE STRING "Years and holder of the copyright")
set(VB_MAINTAINER "Dunwhistle Games <${VB_SUPPORT_MAIL}>" CACHE STRING "The package's maintainer: Name <mail>")
if(NOT VB_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "VB_MAINTAINER must read 'Name <mail>', not '${VB_MAINTAINER}'")
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(vb_dev_default ON)
else()
  set(vb_dev_default OFF)
endif()
option(VB_DEVELOPMENT_BUILD "Development build: advert log lines and the test advert unit" ${vb_dev_default})
if(VB_DEVELOPMENT_BUILD)
  set(VB_DEVELOPMENT_BUILD_VALUE true)
else()
  set(VB_DEVELOPMENT_BUILD_VALUE false)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
