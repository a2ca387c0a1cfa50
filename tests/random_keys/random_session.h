// The fixture of tests in which a random user works the whole program, one session for each seed.
//
// QALT_FIRST_SEED and QALT_SESSIONS choose other seeds; QALT_TRACE prints each line before it is
// played. At its end the test program prints how many keys it has pressed, and how often it has
// come to each dialog.
#pragma once

#include <functional>
#include <string>

#include "random_keys/random_user.h"
#include "support/app_test.h"

namespace qalt {

class RandomSession : public AppTest, public testing::WithParamInterface<unsigned> {
 public:
  static testing::internal::ParamGenerator<unsigned> Seeds(unsigned usual_count);

 protected:
  RandomSession();
  ~RandomSession() override;

  // Starts again on the seed's kind of device, with that file of the documents folder, if any.
  void Start(const std::string& name);
  // `look` is called before each line, and the session ends at the first failure. It may end in any
  // dialog. A program that has been closed is started again.
  void PressKeys(int count, RandomUser::Taboo taboo, const std::function<void()>& look);
};

}  // namespace qalt
