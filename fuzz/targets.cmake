# The fuzz targets, one per reader of outside bytes. Whoever includes this defines
# kep_fuzz_target(NAME SOURCE [LIBS …] [DEFS …] [EXTRA sources…]): fuzz/ builds libFuzzer
# programs, tests/fuzz_replay the replays.
set(KEP_FUZZ_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(kep_app_dir ${PROJECT_SOURCE_DIR}/src/app)

kep_fuzz_target(fuzz_database fuzz_database.cpp LIBS kep_store)
kep_fuzz_target(fuzz_tagged fuzz_import.cpp LIBS kep_textio DEFS KEP_FUZZ_TAGGED=1)
kep_fuzz_target(fuzz_untagged fuzz_import.cpp LIBS kep_textio DEFS KEP_FUZZ_TAGGED=0)
# The settings reader without the rest of the application library.
kep_fuzz_target(fuzz_settings fuzz_settings.cpp LIBS kep_store
                EXTRA ${kep_app_dir}/ini_file.cpp ${kep_app_dir}/settings.cpp)
kep_fuzz_target(fuzz_name_list fuzz_name_list.cpp LIBS kep_names)
kep_fuzz_target(fuzz_position fuzz_position.cpp LIBS kep_geo)
kep_fuzz_target(fuzz_pasted_names fuzz_pasted_names.cpp LIBS kep_names)
