// Numbers that cannot be worked out by hand come from mpmath at 60 digits.
#include "functions/function_test.h"
#include "functions/numerics/quantiles.h"
#include "functions/numerics/special_functions.h"

namespace qalt {
namespace {

// Check multiplies this by the expected number, so it is a relative tolerance: a tail of 1e-300
// must be right to about twelve digits, and an expected 0 must be met exactly.
constexpr double kTolerance = 1e-12;

using DistributionsTest = FunctionTest;

// Far tails and points close to the middle are both covered, since a method that works through 1 -
// p loses its digits in one of them.
TEST_F(DistributionsTest, NormalFamily) {
  // Normdist(-990,-1000,10,true) is the standard curve at (-990 + 1000) / 10 = 1. A last argument
  // of 0.5 acts as false, so it selects the density. Near p = 0.5 the inverse is about 2.5066
  // times the distance from 0.5, so 1e-10 gives 2.5e-10.
  Check(
      {
          {"Normsdist(-0.00001)", 0.49999601057719606},
          {"Normsdist(1.96)", 0.9750021048517795},
          {"Normsdist(-37)", 5.725571222524577e-300},
          {"Normdist(-990,-1000,10,true)", 0.8413447460685429},
          {"Normdist(0,0,0.1,false)", 3.9894228040143265},
          {"Normdist(1,0,1,0.5)=Normdist(1,0,1,false)", "true"},
          {"Lognormdist(4,3.5,1.2)", 0.039083555706800464},
          {"Standardize(42,40,0.5)", 4},
          {"Normsinv(0.5)", 0},
          {"Normsinv(0.5000000001)", 2.506628482030354e-10},
          {"Normsinv(0.01)", -2.326347874040841},
          {"Normsinv(1e-300)", -37.0470962993612},
          {"Norminv(0.9,-1000,10)", -987.184484344554},
          {"Loginv(0.04,3.5,1.2)", 4.05186275343002},
          {"Loginv(0,0,1)", 0},
          {"Confidence(0.05,2.5,50)", 0.692951912174839},
          {"Confidence(1e-20,1,1)", 9.33604484923406},
      },
      kTolerance);
}

// Chidist is an upper tail and Gammadist with true a lower one. Each must be found directly when
// it is tiny, because 1 minus the other tail would come out as 0.
TEST_F(DistributionsTest, GammaFamily) {
  // Fractions of the degrees of freedom are dropped, so 4.9 acts as 4. Expondist(1e-17,1,true)
  // must return 1e-17, although 1 - exp(-x) is exactly 0 there in doubles.
  // Weibull(1000,200,1000,false) can be followed by hand: 200 / 1000 * exp(-1) = 0.0736.
  Check(
      {
          {"Gammaln(0.5)", 0.5723649429247001},
          {"Gammaln(85)", 291.3239500942703},
          {"Gammaln(1.0000001)", -5.772155829918507e-08},
          {"Chidist(0,3)", 1},
          {"Chidist(3.84,1)", 0.050043521248705106},
          {"Chidist(2,4.9)=Chidist(2,4)", "true"},
          {"Chidist(1200,10)", 1.4408034326399303e-251},
          {"Chidist(9000400000,9e9)", 0.0014347400556202596},
          {"Gammadist(10,9,2,true)", 0.06809363472184855},
          {"Gammadist(10,9,2,false)", 0.032639019674079374},
          {"Gammadist(0.5,0.01,1,true)", 0.9943732438060329},
          {"Gammadist(0.5,0.01,1,false)", 0.012115566455227976},
          {"Gammadist(100,300,1,true)", 1.818721816730848e-58},
          {"Gammadist(299990000000.1,1e12,0.3,true)", 6.274400124421914e-244},
          {"Gammadist(1e-200,2,1,false)", 1e-200},
          {"Gammadist(0,1,4,false)", 0.25},
          {"Chiinv(1,3)", 0},
          {"Chiinv(0.01,1)", 6.634896601021215},
          {"Chiinv(0.999999,1)", 1.5707963268860577e-12},
          {"Chiinv(1e-200,10)", 964.1191006130981},
          {"Chiinv(0.05,1e6)", 1002327.310781219},
          {"Gammainv(0,2,2)", 0},
          {"Gammainv(0.07,9,2)", 10.057904306902804},
          {"Gammainv(0.3,0.01,1)", 2.9174171917458687e-53},
          {"Gammainv(0.99999999,1e-7,1)", 1.500131744114407},
          {"Expondist(1e-17,1,true)", 1e-17},
          {"Expondist(0.2,10,false)", 1.3533528323661268},
          {"Weibull(105,20,100,true)", 0.9295813900692768},
          {"Weibull(105,20,100,false)", 0.03558886402450438},
          {"Weibull(1000,200,1000,false)", 0.07357588823428847},
          {"Weibull(1e-10,2,1,true)", 1e-20},
      },
      kTolerance);
}

// Betadist is a lower tail, Fdist an upper one, and Tdist counts one or two tails by its last
// argument.
TEST_F(DistributionsTest, BetaFamily) {
  // The optional bounds rescale the unit interval: 2 is halfway between 1 and 3, which gives 0.5
  // for equal shapes, and Betainv returns the bounds themselves for 0 and 1. Fdist(1,5.5,5) is 0.5
  // because 5.5 becomes 5 and both sides then have equal freedom. Tdist takes -2 as 2. Tinv works
  // on both tails, so for one degree of freedom and tiny p it is close to 2 / (pi * p).
  Check(
      {
          {"Betadist(0,2,3)", 0},
          {"Betadist(1,2,3)", 1},
          {"Betadist(2,2,2,1,3)", 0.5},
          {"Betadist(0.3,8,10)", 0.10464009582886828},
          {"Betadist(0.9,3,1e-8)", 9.975850924832908e-09},
          {"Betadist(0.2499,1e9,3e9)", 1.2629486023619464e-48},
          {"Betadist(1e-9,2,1e9)", 0.26424111802499484},
          {"Betainv(0.685,8,10,1,3)", 1.9996829470240118},
          {"Betainv(1e-100,5,0.5)", 1.3236704790129712e-20},
          {"Betainv(0.4,0.01,0.02)", 6.326204317623122e-23},
          {"Betainv(0,2,2,1,3)", 1},
          {"Betainv(1,2,2,1,3)", 3},
          {"Fdist(0,5,5)", 1},
          {"Fdist(1,5.5,5)", 0.5},
          {"Fdist(1.1,1100,1100)", 0.057066886164246385},
          {"Fdist(3,4,9e9)", 0.017351265286239554},
          {"Fdist(1e12,6,4)", 2.666666666660741e-24},
          {"Finv(1,6,4)", 0},
          {"Finv(0.01,6,4)", 15.20686486115753},
          {"Finv(0.999,1,200)", 1.5747290447638196e-06},
          {"Finv(1e-12,300,5000)", 1.7212501290436728},
          {"Tdist(0,5,2)", 1},
          {"Tdist(2,10,1)", 0.03669401738537018},
          {"Tdist(-2,10,2)", 0.07338803477074037},
          {"Tdist(1.96,1e15,2)", 0.04999579029644115},
          {"Tdist(1e200,1,2)", 6.3661977236758134e-201},
          {"Tinv(1,5)", 0},
          {"Tinv(0.05,60)", 2.0002978220142604},
          {"Tinv(1e-9,10)", 21.622044154485064},
          {"Tinv(1e-250,1)", 6.366197723675813e+249},
          {"Tinv(0.9999,3)", 0.00013603495287697269},
      },
      kTolerance);
}

// Large counts such as 1e9 are included because adding up term by term, or forming whole
// factorials, is not workable there.
TEST_F(DistributionsTest, Counts) {
  // Binomdist(3,10,0.5,false) is 120 / 1024 = 15 / 128, and the sum up to 3 is 176 / 1024 = 11 /
  // 64. Critbinom returns the smallest count whose cumulative probability reaches the limit: for 6
  // trials, 3 gives 42 / 64 = 0.656 and 4 gives 57 / 64 = 0.891, so 0.75 leads to 4. Probabilities
  // of 0 and 1 are allowed and give certain outcomes.
  Check(
      {
          {"Binomdist(3,10,0.5,false)=15/128", "true"},
          {"Binomdist(3.7,10,0.5,true)=11/64", "true"},
          {"Binomdist(3.7,10.2,0.5,false)", 15.0 / 128},
          {"Binomdist(0,10,0,false)", 1},
          {"Binomdist(9,100,1,true)", 0},
          {"Binomdist(100,200,0.5,true)", 0.5281742395046282},
          {"Binomdist(7,1e9,1e-8,true)", 0.22022064525051052},
          {"Binomdist(0,1e9,1e-8,false)", 4.5399927492488394e-05},
          {"Binomdist(300100000,1e9,0.3,false)", 1.2591302253046362e-15},
          {"Critbinom(6,0.5,0.75)", 4},
          {"Critbinom(101,0.5,0.5)", 50},
          {"Critbinom(2,0.01,0.9999)", 1},
          {"Critbinom(1e9,0.5,0.5)", 5e8},
          {"Critbinom(100,0.3,1)", 100},
          {"Critbinom(100,0.3,0)", 0},
          {"Critbinom(100,1,0.5)", 100},
          {"Critbinom(0,0.3,0.9)", 0},
          {"Poisson(0,2,true)", 0.1353352832366127},
          {"Poisson(2.7,2,false)=Poisson(2,2,false)", "true"},
          {"Poisson(2,5,false)", 0.08422433748856833},
          {"Poisson(150,150,true)", 0.5216971797074769},
          {"Poisson(1e9,1e9,false)", 1.2615662609049494e-05},
          {"Negbinomdist(0,1,0.3)", 0.3},
          {"Negbinomdist(10,5,0.25)", 0.05504866037517786},
          {"Negbinomdist(3000,1000,0.25)", 0.0036414993406759773},
          {"Hypgeomdist(1,4,8,20)", 0.3632610939112487},
          {"Hypgeomdist(500,1000,5e8,1e9)", 0.025225030790879344},
          {"Hypgeomdist(8,20,8,20)", 1},
          {"Hypgeomdist(0,0,0,0)", 1},
      },
      kTolerance);
}

// Some of these limits are less obvious. Hypgeomdist(1,15,8,20) is refused because 15 draws from
// 20 items with only 12 failures must hold at least 3 successes. Gammainv(1,1,1) has no finite
// answer, and Chidist accepts 9e9 degrees of freedom but not 1e10.
TEST_F(DistributionsTest, RefuseArgumentsOutsideTheirDomains) {
  for (const char* formula : {"Betadist(0.5,0,2)",      "Betadist(4,2,2,1,3)",
                              "Betainv(1.1,2,2)",       "Binomdist(11,10,0.5,true)",
                              "Chidist(-1,3)",          "Chidist(1,1e10)",
                              "Chiinv(0.5,0.9)",        "Chiinv(0,3)",
                              "Confidence(1,1,1)",      "Confidence(0.05,1,0.9)",
                              "Critbinom(6,1.5,0.5)",   "Expondist(1,0,true)",
                              "Fdist(1,0.5,5)",         "Finv(0,5,5)",
                              "Gammadist(-1,1,1,true)", "Gammainv(0.5,1,0)",
                              "Gammainv(1,1,1)",        "Gammaln(0)",
                              "Hypgeomdist(5,4,8,20)",  "Hypgeomdist(1,15,8,20)",
                              "Loginv(0.5,0,0)",        "Lognormdist(0,0,1)",
                              "Negbinomdist(3,0,0.5)",  "Normdist(0,0,0,true)",
                              "Norminv(1,0,1)",         "Normsinv(1.5)",
                              "Poisson(-1,2,true)",     "Poisson(1,0,true)",
                              "Standardize(1,0,0)",     "Tdist(2,10,3)",
                              "Tdist(2,0.5,2)",         "Tinv(0,5)",
                              "Weibull(1,0,1,true)"}) {
    Check({{formula, "!!Num"}});
  }
  // The negative deviation would give !!Num by itself, so this shows that an error among the
  // arguments comes before the check of the domain.
  Check({{"Normdist(NA(),0,-1,true)", "!!NA"}});
}

// The shapes lie on both sides of each change of method.
TEST(SpecialFunctionsTest, QuantilesLeadBackToTheirProbabilities) {
  // The shapes run from far below 1 to 10000, and each serves as both a and b, so very lopsided
  // pairs are met as well.
  constexpr double kShapes[] = {0.09, 0.11, 1, 14.9, 15, 99.9, 100, 1e4};
  for (const double p : {1e-20, 1e-3, 0.3, 0.5, 0.6}) {
    for (const double a : kShapes) {
      SCOPED_TRACE(testing::Message() << "p " << p << ", a " << a);
      // The quotient is compared with 1 because a fixed tolerance on the probability itself would
      // accept any tiny value for p = 1e-20.
      EXPECT_NEAR(GammaTails(InverseGamma(p, a, 1), a).lower / p, 1, 1e-11);
      for (const double b : kShapes) {
        // When x lies close to 1, its rounding to a double costs digits of 1 - x, on which the
        // result depends strongly for small b. The wider tolerance of 1e-8 leaves room for that.
        const double x = InverseBeta(p, a, b, 0, 1);
        EXPECT_NEAR(IncompleteBeta(UnitPoint::At(x), a, b) / p, 1, 1e-8) << "b " << b;
      }
    }
  }
}

}  // namespace
}  // namespace qalt
